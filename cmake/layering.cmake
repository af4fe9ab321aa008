# Layering: each library shows only its own folder to the targets that link it. Its headers are
# reached through a folder of the build tree that holds nothing but a link to the library's
# source folder, so "platform/widgets/text_area.h" can be included only by a target that links
# harunami_widgets (directly or through a library that exports it).
function(harunami_expose_folder target)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${relative} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The program's own code: every conversion between bytes and text says which encoding it means.
function(harunami_program_code target)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()

# A static library of one folder of the program, exposed as above.
function(harunami_add_library target)
  add_library(${target} STATIC ${ARGN})
  harunami_expose_folder(${target})
  harunami_program_code(${target})
endfunction()
