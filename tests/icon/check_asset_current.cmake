# SPDX-License-Identifier: MIT
# Runs iconmaker into a scratch file and compares it with the committed icon,
# so a change to the drawing code without a regenerated asset fails the tests.
# Expects -DTOOL=<iconmaker> -DASSET=<committed .ico> -DOUT=<scratch file>.

file(REMOVE "${OUT}")
execute_process(COMMAND "${TOOL}" "${OUT}" RESULT_VARIABLE tool_rc)
if(NOT tool_rc EQUAL 0)
  message(FATAL_ERROR "iconmaker failed (${tool_rc})")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}" "${ASSET}"
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR
    "${ASSET} differs from what iconmaker draws now.\n"
    "Regenerate it with `ninja regenerate_mainicon` and commit the result.")
endif()
