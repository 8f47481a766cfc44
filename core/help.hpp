#pragma once

namespace tiva {
struct App;
}

namespace tiva::core {

// Help topics, by the menu or mode that shows them on F1.
enum HelpTopic {
  kHelpMain = 1,
  kHelpMore = 2,
  kHelpShapes = 3,
  kHelpLines = 4,
  kHelpCharacters = 5,
  kHelpText = 6,
  kHelpErase = 7,
  kHelpCopy = 8,
  kHelpMove = 9,
  kHelpLoad = 10,
  kHelpSave = 11,
  kHelpPrint = 12,
  kHelpTextCenter = 13,
  kHelpOtherShapes = 14,  // also the shape list
  kHelpInstall = 15,
};

// Shows the help page of a topic over the current screen until Esc, then puts the screen back.
void ShowHelp(App& app, int topic);
// The same over a dialog, which is put back as it was: the Document and the save area, which
// holds the drawing under the dialog, are left alone.
void ShowHelpOverDialog(App& app, int topic);

}  // namespace tiva::core
