# The layers form a diamond: engine and platform side by side, neither seeing the other, windows on
# both, shell on windows; cli stands on engine alone; text, the rules of UTF-8, lies below both
# sides. posix, the process set-up both programs share, is linked by their main() alone and by no
# layer. A layer's target exposes a folder that holds one link, named after the layer, to the
# layer's own sources; a target sees "layer/header.h" only for its own layer and those it links, so
# a header included from a layer above fails to compile.
#
# velq_expose_layer(target [INTERNAL folder]): a layer with an internal folder (the platform's
# Qt-facing helpers in platform/qt) exposes its other files one link each, and the folder through
# a target of its own, named target_folder, that only the layer itself and the tests that need
# its internals link; the layers above never see "layer/folder/header.h".
function(velq_expose_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 expose "" "INTERNAL" "")
  get_filename_component(layer "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
  file(MAKE_DIRECTORY "${root}")
  if(expose_INTERNAL)
    set(exposed "${root}/${layer}")
    # An earlier configuration may have linked the whole folder; links only are ever removed.
    if(IS_SYMLINK "${exposed}")
      file(REMOVE "${exposed}")
    endif()
    file(MAKE_DIRECTORY "${exposed}")
    file(GLOB stale LIST_DIRECTORIES true "${exposed}/*")
    foreach(link IN LISTS stale)
      if(IS_SYMLINK "${link}")
        file(REMOVE "${link}")
      endif()
    endforeach()
    # Listed again when the build starts, so a file added to the layer is linked too.
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
         CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(REMOVE_ITEM entries "${expose_INTERNAL}")
    foreach(entry IN LISTS entries)
      file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${entry}" "${exposed}/${entry}" SYMBOLIC)
    endforeach()

    set(internal_root "${CMAKE_BINARY_DIR}/layers/${layer}-${expose_INTERNAL}")
    file(MAKE_DIRECTORY "${internal_root}/${layer}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${expose_INTERNAL}"
         "${internal_root}/${layer}/${expose_INTERNAL}" SYMBOLIC)
    add_library(${target}_${expose_INTERNAL} INTERFACE)
    target_include_directories(${target}_${expose_INTERNAL} INTERFACE "${internal_root}")
    target_link_libraries(${target} PRIVATE ${target}_${expose_INTERNAL})
  else()
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${layer}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
