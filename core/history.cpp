#include "core/history.hpp"

#include <algorithm>
#include <cstring>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"

namespace tiva::core {
namespace {

// Unchanged stretches shorter than this stay inside one run: a run costs more than a few bytes.
constexpr std::size_t kJoinGap = 16;

constexpr std::size_t BlockOffset(int block) {
  return static_cast<std::size_t>(block - 1) * kHalfScreenBytes;
}

}  // namespace

std::size_t History::Step::Bytes() const {
  return sizeof(Step) + runs.capacity() * sizeof(Run) + data.capacity();
}

void History::Reset(const DocumentBytes& state) {
  state_ = state;
  started_ = true;
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  clean_ = 0;
}

bool History::Record(const DocumentBytes& state) {
  if (!started_) {
    Reset(state);
    return false;
  }
  Step step;
  const std::size_t n = state.size();
  std::size_t i = 0;
  while (i < n) {
    if (state[i] == state_[i]) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    std::size_t same = 0;
    for (std::size_t j = end; j < n && same < kJoinGap; ++j) {
      if (state[j] != state_[j]) {
        end = j + 1;
        same = 0;
      } else {
        ++same;
      }
    }
    step.runs.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(end - i)});
    i = end;
  }
  if (step.runs.empty()) return false;

  std::size_t total = 0;
  for (const Run& run : step.runs)
    total += run.length;
  step.data.reserve(2 * total);
  for (const Run& run : step.runs) {
    step.data.insert(step.data.end(), state_.begin() + run.offset,
                     state_.begin() + run.offset + run.length);
    step.data.insert(step.data.end(), state.begin() + run.offset,
                     state.begin() + run.offset + run.length);
  }
  step.runs.shrink_to_fit();

  // A new change drops the steps that were undone.
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().Bytes();
    steps_.pop_back();
  }
  if (clean_ > static_cast<long>(done_)) clean_ = -1;
  bytes_ += step.Bytes();
  steps_.push_back(std::move(step));
  ++done_;
  state_ = state;
  Trim();
  return true;
}

void History::Trim() {
  std::size_t drop = 0;
  while (steps_.size() - drop > kMinSteps &&
         (steps_.size() - drop > kMaxSteps || bytes_ > kByteBudget)) {
    bytes_ -= steps_[drop].Bytes();
    ++drop;
  }
  if (drop == 0) return;
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<long>(drop));
  done_ -= drop;
  clean_ = clean_ >= static_cast<long>(drop) ? clean_ - static_cast<long>(drop) : -1;
}

void History::Apply(const Step& step, bool forward) {
  std::size_t at = 0;
  for (const Run& run : step.runs) {
    const std::uint8_t* bytes = step.data.data() + at + (forward ? run.length : 0);
    std::memcpy(state_.data() + run.offset, bytes, run.length);
    at += 2 * static_cast<std::size_t>(run.length);
  }
}

bool History::Undo() {
  if (done_ == 0) return false;
  Apply(steps_[--done_], false);
  return true;
}

bool History::Redo() {
  if (done_ == steps_.size()) return false;
  Apply(steps_[done_++], true);
  return true;
}

void History::MarkClean() {
  clean_ = static_cast<long>(done_);
}

bool History::AtClean() const {
  return clean_ == static_cast<long>(done_);
}

void ReadDrawing(const App& app, DocumentBytes& out) {
  for (int block = 1; block <= kDrawingBlocks; ++block) {
    std::memcpy(out.data() + BlockOffset(block), app.doc.Block(block).data(), kHalfScreenBytes);
  }
  const int v = app.st.viewPosition;
  const ScreenBytes& screen = app.con.ScreenCovered() ? app.con.SaveArea() : app.con.Video();
  std::memcpy(out.data() + BlockOffset(v), screen.data(), 2 * kHalfScreenBytes);
  const std::size_t marker = BlockOffset(v + 1);
  if (MarkerCell(v, 1, kHalfScreenRows + 1) && out[marker] == kPageMarker) {
    out[marker] = app.st.markerSavedCell.ch;
    out[marker + 1] = app.st.markerSavedCell.attr;
  }
}

void ResetHistory(App& app) {
  DocumentBytes state;
  ReadDrawing(app, state);
  app.history.Reset(state);
}

void RecordStep(App& app) {
  DocumentBytes state;
  ReadDrawing(app, state);
  app.history.Record(state);
}

void MarkSaved(App& app) {
  RecordStep(app);
  app.history.MarkClean();
}

namespace {

// The view that shows the changed blocks: the current one when it does, else the one starting at
// the first changed block.
int ViewFor(const DocumentBytes& from, const DocumentBytes& to, int view) {
  int first = 0;
  int last = 0;
  for (int block = 1; block <= kDrawingBlocks; ++block) {
    if (std::memcmp(from.data() + BlockOffset(block), to.data() + BlockOffset(block),
                    kHalfScreenBytes) != 0) {
      if (first == 0) first = block;
      last = block;
    }
  }
  if (first == 0 || (first >= view && last <= view + 1)) return view;
  return std::min(first, kLastViewPosition);
}

void ShowState(App& app, const DocumentBytes& before) {
  auto& st = app.st;
  HidePointer(app);
  if (app.con.ScreenCovered()) app.con.RestoreScreen();
  const DocumentBytes& state = app.history.State();
  const int target = ViewFor(before, state, st.viewPosition);
  const bool paged = target != st.viewPosition;
  PageTo(app, target);
  for (int block = 1; block <= kDrawingBlocks; ++block) {
    std::memcpy(app.doc.Block(block).data(), state.data() + BlockOffset(block), kHalfScreenBytes);
  }
  ShowStoredView(app);
  StoreView(app);
  if (paged) DrawPositionLabel(app.con, st.positionLabel);
  st.modified = !app.history.AtClean();
  app.con.GotoCell(st.cursorCol, st.cursorRow);
}

}  // namespace

bool HandleHistoryKey(App& app) {
  const std::uint8_t key = app.st.lastKey;
  if (key != keys::kCtrlZ && key != keys::kCtrlY) return false;
  RecordStep(app);
  const DocumentBytes before = app.history.State();
  if (key == keys::kCtrlZ ? app.history.Undo() : app.history.Redo()) {
    ShowState(app, before);
  } else {
    app.con.Bell();
  }
  app.st.lastKey = 0;
  return true;
}

}  // namespace tiva::core
