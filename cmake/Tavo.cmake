# Shared helpers for the subsystem folders.

# tavo_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per subsystem folder; includes are rooted at src/.
function(tavo_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY TAVO_LIBRARIES ${name})
endfunction()

# tavo_add_test(<name> SOURCES ... LIBS ... [GUI] [QT])
# One GoogleTest executable per subsystem folder, registered with CTest.
#  QT : the executable gets a main() that makes a QApplication first
#       (offscreen platform: logic, files, widgets without OpenGL, PDF).
#  GUI: as QT, but on the xcb platform under Xvfb (QOpenGLWidget needs it).
function(tavo_add_test name)
  # LOCK names a resource its tests hold alone: tests that take the X pointer
  # and keyboard (menus, popups, focus) cannot share one server at a time.
  cmake_parse_arguments(A "GUI;QT" "LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  if(A_GUI OR A_QT)
    target_link_libraries(${name} PRIVATE ${A_LIBS} tavo_testmain_qt)
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} tavo_testmain)
  endif()
  if(A_GUI)
    set(platform xcb)
  else()
    set(platform offscreen)
  endif()
  # The sanitizers make a run several times slower (the toolpath oracles'
  # sweeps most): the limit grows with them, so only a hang ends a test.
  set(timeout 300)
  if(TAVO_SANITIZE)
    set(timeout 1500)
  endif()
  set(lock)
  if(A_LOCK)
    set(lock RESOURCE_LOCK ${A_LOCK})
  elseif(A_GUI)
    # GUI tests that run beside others get an X server each, so none of
    # their windows takes the keyboard from the locked tests on the shared one.
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/common/own_display.sh)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform};TAVO_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;TAVO_BIN_DIR=${TAVO_BIN_DIR}"
               TIMEOUT ${timeout} ${lock})
endfunction()
