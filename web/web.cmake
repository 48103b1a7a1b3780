# The browser build (Emscripten; scripts/web.sh configures it, docs/web.md
# explains it). Included by the top-level CMakeLists.txt in place of the
# desktop's find_package calls: it gives the same targets and variables from
# what the browser build has instead.
#   RB_WEB_DEPS  the prefix where scripts/web.sh installed Bullet and Recast/Detour for wasm
set(RB_WEB_DEPS "" CACHE PATH "Bullet and Recast/Detour built for wasm")
if(NOT EXISTS "${RB_WEB_DEPS}/include/bullet/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "RB_WEB_DEPS must name the prefix scripts/web.sh builds Bullet and Recast/Detour into")
endif()

# The sysroot is Emscripten's, not the machine's: the header-only libraries
# and GL/glcorearb.h (the renderer's GL types) are reached through a folder
# of links, so no other machine header can shadow the sysroot's.
set(RB_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${RB_WEB_INCLUDE}/GL)
foreach(dir nlohmann glm)
  file(CREATE_LINK /usr/include/${dir} ${RB_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
file(GLOB stb_headers /usr/include/stb/*.h)
foreach(h ${stb_headers})
  get_filename_component(n ${h} NAME)
  file(CREATE_LINK ${h} ${RB_WEB_INCLUDE}/${n} SYMBOLIC)
endforeach()
file(CREATE_LINK /usr/include/GL/glcorearb.h ${RB_WEB_INCLUDE}/GL/glcorearb.h SYMBOLIC)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat ${RB_WEB_INCLUDE})

# Exceptions are part of the engine's error handling (LoadError); wasm's own
# exception handling is smaller and faster than the JavaScript emulation.
add_compile_options(-fwasm-exceptions)
# compat/coroutine maps the experimental names clang 14 still asks for.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
# The browser has no SDL, and WebGL needs no library: empty stand-ins keep the
# modules' CMakeLists.txt the same for both builds.
add_library(SDL2::SDL2 INTERFACE IMPORTED)
add_library(SDL2_mixer::SDL2_mixer INTERFACE IMPORTED)
add_library(SDL2_headers INTERFACE)
add_library(SDL2_mixer_headers INTERFACE)
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(rb_stb STATIC ${PROJECT_SOURCE_DIR}/web/stb_implementations.cpp)
target_compile_options(rb_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS rb_stb)

set(BULLET_INCLUDE_DIRS ${RB_WEB_DEPS}/include/bullet)
set(BULLET_LIBRARIES ${RB_WEB_DEPS}/lib/libBulletDynamics.a ${RB_WEB_DEPS}/lib/libBulletCollision.a
                     ${RB_WEB_DEPS}/lib/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${RB_WEB_DEPS}/include/recastnavigation)
set(RECAST_LIB ${RB_WEB_DEPS}/lib/libRecast.a)
set(DETOUR_LIB ${RB_WEB_DEPS}/lib/libDetour.a)
set(DETOUR_CROWD_LIB ${RB_WEB_DEPS}/lib/libDetourCrowd.a)

# Desktop-only files: in the browser each module's web/ folder stands in for them.
set(RB_DESKTOP_SOURCES
    ${PROJECT_SOURCE_DIR}/engine/platform/sdl/sdl_audio_device.cpp
    ${PROJECT_SOURCE_DIR}/engine/platform/sdl/window_sdl.cpp
    ${PROJECT_SOURCE_DIR}/engine/platform/sdl/desktop_vibration.cpp
    ${PROJECT_SOURCE_DIR}/engine/platform/sdl/input_devices_sdl.cpp
    ${PROJECT_SOURCE_DIR}/engine/platform/sdl/sdl_library.cpp)
set(RB_APP_LOOP app/web_loop.cpp)

# Two programs from the same objects:
# - roombrawl.js/.wasm/.data for the page (web/index.html), content and fonts
#   preloaded into the data file, preferences in IndexedDB;
# - roombrawl-node.js/.wasm, headless under node with the machine's files
#   (the same options as the desktop program, for trace comparisons).
function(rb_web_programs)
  # The page's program starts from its own main (the engine outlives it).
  set_target_properties(roombrawl PROPERTIES SOURCES ${PROJECT_SOURCE_DIR}/app/web_main.cpp)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2
             -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1 -lopenal)
  # The font atlas bakes Latin-1 only (engine/render/font_atlas.cpp), so the
  # page carries the fonts cut down to it: 75 KB instead of 1.47 MB, and the
  # same atlas to the byte. Preloaded where the desktop finds them.
  set(fonts /usr/share/fonts/truetype/dejavu)
  find_program(RB_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(subsets)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
  foreach(face DejaVuSans DejaVuSans-Bold)
    set(out ${CMAKE_BINARY_DIR}/fonts/${face}.ttf)
    add_custom_command(OUTPUT ${out}
      COMMAND ${RB_DEBIAN_PYTHON} -m fontTools.subset ${fonts}/${face}.ttf "--unicodes=U+0020-007E,U+00A0-00FF"
              --drop-tables+=FFTM --output-file=${out}
      DEPENDS ${fonts}/${face}.ttf COMMENT "Latin-1 subset of ${face}" VERBATIM)
    list(APPEND subsets ${out})
  endforeach()
  add_custom_target(rb_web_fonts DEPENDS ${subsets})
  add_dependencies(roombrawl rb_web_fonts)
  # The sounds travel as Ogg Vorbis, a seventh of the WAV files' size, and
  # become WAV files again in the page's memory before the engine starts
  # (app/web_main.cpp, with stb_vorbis). The browser's OpenAL takes PCM only,
  # and decoding in wasm sounds the same in every browser. A fixed stream
  # serial keeps the build repeatable.
  find_program(RB_OGGENC oggenc PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(GLOB wavs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sounds/*.wav)
  set(oggs)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sounds)
  foreach(wav ${wavs})
    get_filename_component(n ${wav} NAME_WE)
    set(ogg ${CMAKE_BINARY_DIR}/sounds/${n}.ogg)
    add_custom_command(OUTPUT ${ogg}
      COMMAND ${RB_OGGENC} --quiet --quality 3 --serial 1 --output=${ogg} ${wav}
      DEPENDS ${wav} COMMENT "Ogg Vorbis of ${n}" VERBATIM)
    list(APPEND oggs ${ogg})
  endforeach()
  add_custom_target(rb_web_sounds DEPENDS ${oggs})
  add_dependencies(roombrawl rb_web_sounds)
  target_link_options(roombrawl PRIVATE ${common} -sENVIRONMENT=web -lidbfs.js
    --pre-js ${PROJECT_SOURCE_DIR}/web/shell.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file *.wav"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/sounds@/content/sounds"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set(page index.html sw.js manifest.webmanifest package.mjs)
  list(TRANSFORM page PREPEND ${PROJECT_SOURCE_DIR}/web/)
  set_target_properties(roombrawl PROPERTIES SUFFIX .js
    LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/shell.js;${subsets};${oggs};${page}")
  # The page's own files, with the build's version and sizes, and every
  # file's precompressed forms (web/package.mjs).
  find_program(RB_NODE node PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_custom_command(TARGET roombrawl POST_BUILD
    COMMAND ${RB_NODE} ${PROJECT_SOURCE_DIR}/web/package.mjs ${PROJECT_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}
    VERBATIM)

  add_executable(roombrawl-node app/main.cpp)
  target_link_libraries(roombrawl-node PRIVATE rb_app)
  target_link_options(roombrawl-node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  set_target_properties(roombrawl-node PROPERTIES SUFFIX .js)
endfunction()
