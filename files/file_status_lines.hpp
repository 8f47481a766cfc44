#pragma once
// The status lines of the Save and Load menus and of marking and placing a partial screen.

namespace tiva {
struct App;
}

namespace tiva::files {

void DrawSaveStatusLine(App& app);
void DrawMarkCutStatusLine(App& app);
void DrawExportStatusLine(App& app);
void DrawMarkClipboardStatusLine(App& app);
void DrawLoadStatusLine(App& app);
void DrawPlaceCutStatusLine(App& app);

}  // namespace tiva::files
