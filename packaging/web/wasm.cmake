# What a program needs to run in a browser, built with emscripten and Qt for WebAssembly.

# The program's errors travel as C++ exceptions, which emscripten leaves out unless asked, in
# the program's code and in what links it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Qt for WebAssembly is static: its plug-ins, the wasm platform and the JPEG reader among them,
# are linked into the program. Debian's build files of Qt, which the cross build of Qt takes
# them from, leave that to each program; here Qt's own default stands.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# natoceni_wasm_executable(TARGET): a program for the browser, linked as the program is (the
# benchmark's empty window too). A browser gives it one thread, whose event loop is the page's:
# a modal window or a message box runs a loop of its own inside it, which Asyncify makes
# possible by letting the program's stack unwind to the browser and come back. Every function
# that might be on the stack then is rewritten for it, which makes the program much larger; those
# that never are (drawing, text shaping, fonts, image codecs, value types: none of them runs an
# event loop) are listed in packaging/web/asyncify-remove.txt and left as they are. Of
# Qt's image plug-ins it needs only the JPEG reader. Its JavaScript makes no code from strings,
# so that a site whose policy forbids that ('unsafe-eval') still starts it.
function(natoceni_wasm_executable target)
    target_link_options(${target} PRIVATE -sASYNCIFY -Os -sDYNAMIC_EXECUTION=0
        "-sASYNCIFY_REMOVE=@${PROJECT_SOURCE_DIR}/packaging/web/asyncify-remove.txt")
    set_property(TARGET ${target} APPEND PROPERTY
        LINK_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/web/asyncify-remove.txt)
    qt_import_plugins(${target} EXCLUDE Qt6::QICOPlugin)
endfunction()

# natoceni_wasm_program(TARGET): the program itself, which carries the faces it draws its texts
# in (Liberation Sans and Serif, metric-compatible with the faces the windows are designed in),
# cut to the characters it can show: the browser has no fonts for it to use.
function(natoceni_wasm_program target)
    natoceni_wasm_executable(${target})
    find_program(NATOCENI_PYTHON python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(faces /usr/share/fonts/truetype/liberation)
    # Latin-1 and Latin Extended-A (Czech and whatever else a fitter types or pastes from a
    # Latin alphabet), the dashes and quotes, the ellipsis and the minus sign; Qt's own fallback
    # face is cut to the same (packaging/web/build).
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/web/carried-characters.txt characters)
    set(carried)
    foreach(face LiberationSans-Regular LiberationSerif-Regular)
        set(cut ${CMAKE_CURRENT_BINARY_DIR}/fonts/${face}.ttf)
        add_custom_command(OUTPUT ${cut}
            COMMAND ${NATOCENI_PYTHON} -m fontTools.subset ${faces}/${face}.ttf --unicodes=${characters}
                    --layout-features=* --output-file=${cut}
            DEPENDS ${faces}/${face}.ttf
            COMMENT "Cutting ${face} to the characters the program shows"
            VERBATIM)
        list(APPEND carried ${cut})
    endforeach()
    qt_add_resources(${target} "fonts"
        PREFIX "/"
        BASE ${CMAKE_CURRENT_BINARY_DIR}
        FILES ${carried})
endfunction()
