# SPDX-License-Identifier: MIT
# dorvelik_embed_form(<target> <source> <class> [PICTURES <file>...]): packs
# the text description <source> with formpack and embeds it in <target> as
# :/forms/<class>, where the layer looks for the stored description of a form
# of that class. PICTURES names the picture files the description takes in,
# so that a changed picture packs the description again.
function(dorvelik_embed_form target source class)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "PICTURES")
  get_filename_component(source ${source} ABSOLUTE)
  set(pictures "")
  foreach(picture IN LISTS arg_PICTURES)
    get_filename_component(picture ${picture} ABSOLUTE)
    list(APPEND pictures ${picture})
  endforeach()
  set(stream ${CMAKE_CURRENT_BINARY_DIR}/forms/${class})
  if(NOT TARGET dorvelik_form_${class})
    add_custom_command(
      OUTPUT ${stream}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/forms
      COMMAND formpack ${source} ${stream}
      DEPENDS formpack ${source} ${pictures}
      COMMENT "Packing the description of ${class}"
      VERBATIM)
    add_custom_target(dorvelik_form_${class} DEPENDS ${stream})
  endif()
  set_source_files_properties(${stream} PROPERTIES QT_RESOURCE_ALIAS ${class})
  qt_add_resources(${target} "${target}_form_${class}"
    PREFIX "/forms" BASE ${CMAKE_CURRENT_BINARY_DIR}/forms FILES ${stream})
endfunction()
