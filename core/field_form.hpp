#pragma once
// The record that one- and two-field dialogs drive the field editor with.

namespace tiva::core {

struct FieldForm {
  int fieldCount = 1;
  int fieldNumber = 1;
  int fieldPos = 0;
  bool fieldEscape = false;
  bool fieldHelp = false;
  bool fieldBack = false;
};

}  // namespace tiva::core
