# The screen images are authored as text in screens/art and compiled into ScreenImage byte
# arrays at build time by a small host tool.
add_executable(tiva_artc
  ${CMAKE_CURRENT_LIST_DIR}/tool/art_compiler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/art_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../console/cp437.cpp)
target_include_directories(tiva_artc PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)

file(GLOB TIVA_ART_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art/*.txt)
list(SORT TIVA_ART_FILES)
set(TIVA_ART_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated/screens)
add_custom_command(
  OUTPUT ${TIVA_ART_DIR}/art_images.hpp ${TIVA_ART_DIR}/art_images.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TIVA_ART_DIR}
  COMMAND tiva_artc ${TIVA_ART_DIR}/art_images.hpp ${TIVA_ART_DIR}/art_images.cpp ${TIVA_ART_FILES}
  DEPENDS tiva_artc ${TIVA_ART_FILES}
  COMMENT "Compiling the screen images"
  VERBATIM)
target_sources(tiva_lib PRIVATE ${TIVA_ART_DIR}/art_images.hpp ${TIVA_ART_DIR}/art_images.cpp)
target_include_directories(tiva_lib PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)
