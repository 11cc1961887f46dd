# The layers stack engine < platform < windows < shell, and cli on engine. A layer's target
# exposes a folder that holds one link, named after the layer, to the layer's own sources; a
# target sees "layer/header.h" only for its own layer and those it links, so a header included
# from a layer above fails to compile.
function(velq_expose_layer target)
  get_filename_component(layer "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${layer}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
