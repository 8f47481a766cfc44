#include "files/print_document.hpp"

#include "core/app.hpp"

namespace tiva::files {

void PrintDocument(App& app) {
  (void)app;
}

}  // namespace tiva::files
