# SPDX-License-Identifier: MIT
# Runs iconmaker into a scratch folder and compares what it writes with the
# committed icon and PNG files, so a change to the drawing code without
# regenerated assets fails the tests, and so does a size the tool no longer
# draws or a new one nobody committed.
# Expects -DTOOL=<iconmaker> -DASSETS=<assets folder> -DOUT=<scratch folder>.

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/icons")
execute_process(COMMAND "${TOOL}" "${OUT}/MAINICON.ico" "${OUT}/icons" RESULT_VARIABLE tool_rc)
if(NOT tool_rc EQUAL 0)
  message(FATAL_ERROR "iconmaker failed (${tool_rc})")
endif()

file(GLOB drawn RELATIVE "${OUT}" "${OUT}/icons/*.png")
file(GLOB committed RELATIVE "${ASSETS}" "${ASSETS}/icons/*.png")
list(SORT drawn)
list(SORT committed)
if(NOT drawn STREQUAL committed)
  message(FATAL_ERROR "iconmaker draws ${drawn}, but assets holds ${committed}.\n"
    "Regenerate with `ninja regenerate_mainicon` and commit the result.")
endif()

foreach(file MAINICON.ico ${drawn})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${file}" "${ASSETS}/${file}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR
      "${ASSETS}/${file} differs from what iconmaker draws now.\n"
      "Regenerate with `ninja regenerate_mainicon` and commit the result.")
  endif()
endforeach()
