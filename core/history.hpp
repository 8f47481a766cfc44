#pragma once
// Undo and redo over the whole Document. A step holds only the cells it changed, before and after,
// so memory grows with the size of the changes and not with the Document.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/document.hpp"

namespace tiva {
struct App;
}

namespace tiva::core {

inline constexpr int kDocumentBytes = kDrawingBlocks * kHalfScreenBytes;
using DocumentBytes = std::array<std::uint8_t, kDocumentBytes>;

class History {
 public:
  // At least this many steps are kept, whatever they cost; beyond it the oldest go first once the
  // steps pass kMaxSteps or kByteBudget.
  static constexpr std::size_t kMinSteps = 100;
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kByteBudget = std::size_t{16} << 20;

  // Forgets every step: `state` is where the steps start, and the clean state.
  void Reset(const DocumentBytes& state);
  // Takes the change from the last recorded state to `state` as one step; false when nothing
  // changed. The first call after construction only takes `state` as the start.
  bool Record(const DocumentBytes& state);
  // Moves one step back or forward; false when there is none. State() is then the new state.
  bool Undo();
  bool Redo();

  const DocumentBytes& State() const { return state_; }
  void MarkClean();
  bool AtClean() const;
  std::size_t Steps() const { return steps_.size(); }
  // The memory the steps hold.
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Run {
    std::uint32_t offset;
    std::uint32_t length;
  };
  // `data` holds each run's bytes before the change, then the same run's bytes after it.
  struct Step {
    std::vector<Run> runs;
    std::vector<std::uint8_t> data;
    std::size_t Bytes() const;
  };

  void Apply(const Step& step, bool forward);
  void Trim();

  bool started_ = false;
  DocumentBytes state_{};
  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are in the state
  std::size_t bytes_ = 0;
  // The value of done_ at the clean state; -1 once that state can no longer be reached.
  long clean_ = 0;
};

// The drawing as it stands: the stored Document with the view read from the screen (or from the
// save area while something covers it); the page marker reads as the Cell it covers.
void ReadDrawing(const App& app, DocumentBytes& out);

// Starts the history afresh from the drawing as it stands.
void ResetHistory(App& app);
// Records what changed since the last wait as one step. Called before each wait where undo may be
// asked for, so every change between two such waits is one step.
void RecordStep(App& app);
// The drawing as it stands is the one saved or loaded last.
void MarkSaved(App& app);
// Ctrl-Z and Ctrl-Y: undo or redo one step, paging the view to the change first. False for any
// other key. The bell rings when there is nothing to undo or redo.
bool HandleHistoryKey(App& app);

}  // namespace tiva::core
