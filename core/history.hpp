#pragma once
// Changes of the drawing as values, and the undo history that keeps them. A step holds only the
// cells it changed, before and after, so memory grows with the size of the changes and not with
// the Document.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/grid.hpp"

namespace tiva::core {

struct CellChange {
  Pos at;
  Cell before;
  Cell after;
};

// One change the user made: the cells it changed and the cursor before and after it.
struct Transaction {
  std::vector<CellChange> cells;
  Pos cursorBefore;
  Pos cursorAfter;
};

class History {
 public:
  // At least this many steps are kept, whatever they cost; beyond it the oldest go first once the
  // steps pass kMaxSteps or kByteBudget.
  static constexpr std::size_t kMinSteps = 100;
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kByteBudget = std::size_t{16} << 20;

  // Forgets every step.
  void Reset();
  // Keeps a change of `grid` (already made) as the newest step; the steps undone before it go.
  void Record(const Grid& grid, const Transaction& change);

  // What undoing or redoing a step did: the rows it changed and where the cursor goes.
  struct Applied {
    int firstRow;
    int lastRow;
    Pos cursor;
  };
  // Moves one step back or forward in `grid`; nothing when there is none.
  std::optional<Applied> Undo(Grid& grid);
  std::optional<Applied> Redo(Grid& grid);

  // Names the step Undo would take back, 0 when there is none: a mode that takes back only its
  // own last change checks that it is still the newest.
  std::uint64_t Newest() const { return done_ == 0 ? 0 : steps_[done_ - 1].id; }
  std::size_t Steps() const { return steps_.size(); }
  // The memory the steps hold.
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Run {
    std::uint32_t index;  // of the first cell, row by row
    std::uint32_t length;
  };
  // `data` holds each run's cells before the change, then the same run's cells after it.
  struct Step {
    std::uint64_t id;
    std::vector<Run> runs;
    std::vector<Cell> data;
    Pos cursorBefore;
    Pos cursorAfter;
    std::size_t Bytes() const;
  };

  Applied Apply(const Step& step, Grid& grid, bool forward) const;
  void Trim();

  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are in the grid
  std::size_t bytes_ = 0;
  std::uint64_t nextId_ = 1;
};

}  // namespace tiva::core
