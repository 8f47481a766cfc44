#include "app/web_host.hpp"

extern "C" {
int tiva_host_mount(const char* path);
void tiva_host_write(const char* bytes, int length);
int tiva_host_take_input(char* buffer, int capacity);
void tiva_host_wait(int ms);
double tiva_host_now();
int tiva_host_columns();
int tiva_host_rows();
void tiva_host_print(const char* title, const char* text, int length);
void tiva_host_state(int unsaved, const char* dataDirectory);
}

namespace tiva::web {

void WebHost::Write(std::string_view bytes) {
  tiva_host_write(bytes.data(), static_cast<int>(bytes.size()));
}

std::string WebHost::TakeInput() {
  std::string bytes;
  char buffer[4096];
  for (int n; (n = tiva_host_take_input(buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

void WebHost::Wait(int ms) {
  tiva_host_wait(ms);
}

std::int64_t WebHost::NowMs() {
  return static_cast<std::int64_t>(tiva_host_now());
}

int WebHost::Columns() {
  return tiva_host_columns();
}

int WebHost::Rows() {
  return tiva_host_rows();
}

bool MountStore(const std::string& path) {
  return tiva_host_mount(path.c_str()) != 0;
}

void Print(std::string_view title, std::string_view text) {
  const std::string name(title);
  tiva_host_print(name.c_str(), text.data(), static_cast<int>(text.size()));
}

void TellState(bool unsaved, const std::string& dataDirectory) {
  tiva_host_state(unsaved ? 1 : 0, dataDirectory.c_str());
}

}  // namespace tiva::web
