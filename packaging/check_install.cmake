# Installs the build into the folder STAGE and checks that the executable, the menu entry, the
# metadata and each icon, at its true size, land where the desktop looks for them, and the
# copyright file where Debian looks for it.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path bin/harunami share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/doc/harunami/copyright)
  if(NOT EXISTS ${STAGE}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

foreach(size IN LISTS ICON_SIZES)
  set(icon ${STAGE}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "not installed: ${icon}")
  endif()
  # A PNG's width and height are the two big-endian words after its IHDR tag, at byte 16.
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" expected ${expected})
  string(TOLOWER ${expected} expected)
  string(LENGTH ${expected} digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT 0 ${padding} zeros)
  if(NOT header STREQUAL "${zeros}${expected}${zeros}${expected}")
    message(FATAL_ERROR "${icon} is not ${size} x ${size} pixels: ${header}")
  endif()
endforeach()
