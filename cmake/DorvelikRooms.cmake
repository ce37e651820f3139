# SPDX-License-Identifier: MIT
# dorvelik_room(<room> [BELOW <room>...] SOURCES <file>... [LIBRARIES <target>...]
#               [PRIVATE_LIBRARIES <target>...])
#
# One room of the layer, platform/<room>/, as the library platform_<room>. It
# links the rooms named BELOW (and so everything beneath them) and nothing
# above: its headers and sources may include only its own room and the rooms
# it reaches that way. The build checks that before it compiles the room, so
# an include against the order stops the build with the line that broke it.
# The target room_order runs that check for every room and nothing else.
set(DORVELIK_INCLUDE_GRAPH ${PROJECT_SOURCE_DIR}/scripts/include-graph)
if(NOT TARGET room_order)
  add_custom_target(room_order)
endif()

function(dorvelik_room room)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BELOW;SOURCES;LIBRARIES;PRIVATE_LIBRARIES")
  set(target platform_${room})
  set(reached ${room})
  set(below_targets)
  foreach(below IN LISTS arg_BELOW)
    get_property(below_reaches GLOBAL PROPERTY DORVELIK_ROOM_REACHES_${below})
    if(NOT below_reaches)
      message(FATAL_ERROR "dorvelik_room(${room}): room ${below} must be declared first")
    endif()
    list(APPEND reached ${below_reaches})
    list(APPEND below_targets platform_${below})
  endforeach()
  list(REMOVE_DUPLICATES reached)
  set_property(GLOBAL PROPERTY DORVELIK_ROOM_REACHES_${room} ${reached})

  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${below_targets} ${arg_LIBRARIES}
    PRIVATE ${arg_PRIVATE_LIBRARIES})

  # Every file of the room, headers included, whether or not SOURCES names it.
  file(GLOB_RECURSE room_files CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${room}.includes-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${DORVELIK_INCLUDE_GRAPH} --check ${room} --may ${reached}
            -- ${room_files}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${room_files} ${DORVELIK_INCLUDE_GRAPH}
    COMMENT "Checking that platform/${room}/ includes only the rooms beneath it"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
  add_dependencies(room_order ${target}_includes)
endfunction()
