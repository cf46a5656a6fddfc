# natoceni_screenshot: renders the windows into PNGs for docs/screenshots (see tools/screenshot).
# Built only when asked for, so the default build does not depend on it.
add_executable(natoceni_screenshot EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/screenshot.cpp)
target_link_libraries(natoceni_screenshot PRIVATE natoceni_program natoceni_warnings)
