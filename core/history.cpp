#include "core/history.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tiva::core {
namespace {

static_assert(sizeof(Cell) == 2, "a Cell is the two bytes a grid keeps for it");

// Unchanged stretches shorter than this stay inside one run: a run costs more than a few cells.
constexpr std::uint32_t kJoinGap = 8;

}  // namespace

std::size_t History::Step::Bytes() const {
  return sizeof(Step) + runs.capacity() * sizeof(Run) + data.capacity() * sizeof(Cell);
}

void History::Reset() {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
}

void History::Record(const Grid& grid, const Transaction& change) {
  if (change.cells.empty()) return;
  // The changed cells in grid order; a cell named twice keeps its first "before".
  std::vector<std::pair<std::uint32_t, Cell>> changed;
  changed.reserve(change.cells.size());
  for (const CellChange& c : change.cells)
    changed.emplace_back(static_cast<std::uint32_t>(grid.Index(c.at)), c.before);
  const auto byIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
  // Most changes come in grid order already (a load, a paste, a line along a row).
  if (!std::is_sorted(changed.begin(), changed.end(), byIndex))
    std::stable_sort(changed.begin(), changed.end(), byIndex);
  changed.erase(std::unique(changed.begin(), changed.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                changed.end());

  Step step{nextId_++, {}, {}, change.cursorBefore, change.cursorAfter};
  for (const auto& [index, before] : changed) {
    if (!step.runs.empty()) {
      Run& last = step.runs.back();
      if (index - (last.index + last.length) < kJoinGap) {
        last.length = index - last.index + 1;
        continue;
      }
    }
    step.runs.push_back({index, 1});
  }
  std::size_t total = 0;
  for (const Run& run : step.runs)
    total += run.length;
  // Each run's cells before the change, then after it. The grid holds them as they are after; the
  // changed ones get back what they held before, the others did not change.
  step.data.resize(2 * total);
  Cell* out = step.data.data();
  auto next = changed.begin();
  for (const Run& run : step.runs) {
    Cell* before = out;
    Cell* after = out + run.length;
    std::memcpy(after, grid.Bytes() + 2 * std::size_t{run.index}, sizeof(Cell) * run.length);
    std::memcpy(before, after, sizeof(Cell) * run.length);
    for (; next != changed.end() && next->first < run.index + run.length; ++next)
      before[next->first - run.index] = next->second;
    out += 2 * std::size_t{run.length};
  }
  step.runs.shrink_to_fit();

  // A new change drops the steps that were undone.
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().Bytes();
    steps_.pop_back();
  }
  bytes_ += step.Bytes();
  steps_.push_back(std::move(step));
  ++done_;
  Trim();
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
}

History::Applied History::Apply(const Step& step, Grid& grid, bool forward) const {
  std::size_t at = 0;
  for (const Run& run : step.runs) {
    const Cell* cells = step.data.data() + at + (forward ? run.length : 0);
    for (std::uint32_t i = 0; i < run.length; ++i)
      grid.Set(run.index + i, cells[i]);
    at += 2 * static_cast<std::size_t>(run.length);
  }
  const Run& first = step.runs.front();
  const Run& last = step.runs.back();
  return {grid.PosOf(first.index).row, grid.PosOf(last.index + last.length - 1).row,
          forward ? step.cursorAfter : step.cursorBefore};
}

std::optional<History::Applied> History::Undo(Grid& grid) {
  if (done_ == 0) return std::nullopt;
  return Apply(steps_[--done_], grid, false);
}

std::optional<History::Applied> History::Redo(Grid& grid) {
  if (done_ == steps_.size()) return std::nullopt;
  return Apply(steps_[done_++], grid, true);
}

}  // namespace tiva::core
