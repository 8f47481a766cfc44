#include "widgets/question.hpp"

#include <cctype>

namespace tiva::widgets {

void DrawYesNoQuestion(console::Console& con, std::string_view question, std::string_view first,
                       std::string_view second, int nColumn, int yColumn) {
  con.ClearScreen();
  con.CoverScreen();
  con.CursorOff();
  con.GotoCell(5, 12);
  con.SetForeground(12);
  con.WriteText(question);
  con.SetForeground(15);
  con.GotoCell(9, 14);
  con.WriteText(first);
  con.GotoCell(9, 15);
  con.WriteText(second);
  con.SetForeground(12);
  con.GotoCell(nColumn, 14);
  con.WriteText("N");
  con.GotoCell(yColumn, 15);
  con.WriteText("Y");
}

bool ReadYesNo(console::Console& con) {
  for (;;) {
    const int answer = std::toupper(con.ReadKey().code);
    if (answer == 'N' || answer == 'Y') return answer == 'Y';
    con.Bell();
  }
}

}  // namespace tiva::widgets
