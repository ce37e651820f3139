# SPDX-License-Identifier: MIT
# Runs picturemaker into scratch files and compares them with the committed
# pictures, so a change to the drawing code without regenerated assets fails.
# Expects -DTOOL=<picturemaker> -DASSETS=<assets folder> -DOUT=<scratch folder>.

file(MAKE_DIRECTORY "${OUT}")
file(REMOVE "${OUT}/background.jpg" "${OUT}/banner.jpg")
execute_process(COMMAND "${TOOL}" "${OUT}/background.jpg" "${OUT}/banner.jpg" RESULT_VARIABLE tool_rc)
if(NOT tool_rc EQUAL 0)
  message(FATAL_ERROR "picturemaker failed (${tool_rc})")
endif()

foreach(picture background.jpg banner.jpg)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${picture}" "${ASSETS}/${picture}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR
      "${ASSETS}/${picture} differs from what picturemaker draws now.\n"
      "Regenerate with `ninja regenerate_pictures` and commit the result.")
  endif()
endforeach()
