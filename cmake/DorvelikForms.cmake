# SPDX-License-Identifier: MIT
# dorvelik_embed_form(<target> <source> <class>): packs the text description
# <source> with formpack and embeds it in <target> as :/forms/<class>, where
# the layer looks for the stored description of a form of that class.
# formpack leaves a dependency file naming the description and every picture
# file it takes in, so a changed picture packs the description again while
# the pictures' paths stand in the description alone.
function(dorvelik_embed_form target source class)
  if(ARGC GREATER 3)
    message(FATAL_ERROR "dorvelik_embed_form: unexpected arguments ${ARGN}; "
      "the description names its own picture files")
  endif()
  get_filename_component(source ${source} ABSOLUTE)
  set(stream ${CMAKE_CURRENT_BINARY_DIR}/forms/${class})
  if(NOT TARGET dorvelik_form_${class})
    add_custom_command(
      OUTPUT ${stream}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/forms
      COMMAND formpack ${source} ${stream} ${stream}.d
      DEPENDS formpack ${source}
      DEPFILE ${stream}.d
      COMMENT "Packing the description of ${class}"
      VERBATIM)
    add_custom_target(dorvelik_form_${class} DEPENDS ${stream})
  endif()
  set_source_files_properties(${stream} PROPERTIES QT_RESOURCE_ALIAS ${class})
  qt_add_resources(${target} "${target}_form_${class}"
    PREFIX "/forms" BASE ${CMAKE_CURRENT_BINARY_DIR}/forms FILES ${stream})
endfunction()
