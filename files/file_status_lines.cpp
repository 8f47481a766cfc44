#include "files/file_status_lines.hpp"

#include "core/app.hpp"
#include "core/status_line.hpp"

namespace tiva::files {
namespace {

constexpr std::string_view kMenuTemplate =
    "Sc             F2=               F3=                                   ESC=";
constexpr std::string_view kSaveTemplate =
    "Sc             F2=               F3=                     F4=           ESC=";
constexpr std::string_view kExportTemplate =
    "Sc             F2=           F3=          F4=                          ESC=";
constexpr int kTitleColour = 138;  // blinking light green

void Draw(App& app, const core::StatusLine& line) {
  core::DrawStatusLine(app.con, line, core::ViewLabel(app));
}

}  // namespace

void DrawSaveStatusLine(App& app) {
  static const core::StatusLine line{
      kSaveTemplate,
      {{19, "Save Document"}, {37, "Save Partial Screen"}, {61, "Export"}, {76, "Exit"}}};
  Draw(app, line);
}

void DrawExportStatusLine(App& app) {
  static const core::StatusLine line{
      kExportTemplate, {{19, "Text File"}, {33, "SVG File"}, {46, "Clipboard"}, {76, "Exit"}}};
  Draw(app, line);
}

void DrawMarkClipboardStatusLine(App& app) {
  static const core::StatusLine line{
      core::kModeTemplate,
      {{17, "Copy to Clipboard", kTitleColour}, {72, "ESC=", core::kTemplateColour}, {76, "Exit"}}};
  Draw(app, line);
}

void DrawMarkCutStatusLine(App& app) {
  static const core::StatusLine line{core::kModeTemplate,
                                     {{17, "Save Partial Screen", kTitleColour},
                                      {72, "ESC=", core::kTemplateColour},
                                      {76, "Exit"}}};
  Draw(app, line);
}

void DrawLoadStatusLine(App& app) {
  static const core::StatusLine line{
      kMenuTemplate, {{19, "Load Document"}, {37, "Load Partial File"}, {76, "Exit"}}};
  Draw(app, line);
}

void DrawPlaceCutStatusLine(App& app) {
  static const core::StatusLine line{
      core::kModeTemplate,
      {{17, "Load Partial File", kTitleColour}, {72, "ESC=", core::kTemplateColour}, {76, "Exit"}}};
  Draw(app, line);
}

}  // namespace tiva::files
