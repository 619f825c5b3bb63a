# The game's folders under src/ form layers, lowest first; a file may include
# its own folder and the folders below it, never one above. Run at configure
# time (included) and as a test (cmake -DEMBER_SOURCE_DIR=... -P this file).
#
# EMBER_LAYERS lists the layers; platform/ is the lowest and knows nothing of
# the game. A new folder under src/ must be given its place here.
set(EMBER_LAYERS platform config flow services progression grill minigames debug content
    autoplay simulate)

function(ember_check_layers source_dir)
  list(LENGTH EMBER_LAYERS layer_count)
  file(GLOB top_entries RELATIVE ${source_dir}/src LIST_DIRECTORIES true ${source_dir}/src/*)
  set(problems "")
  foreach(entry ${top_entries})
    if(IS_DIRECTORY ${source_dir}/src/${entry})
      list(FIND EMBER_LAYERS ${entry} rank)
      if(rank EQUAL -1)
        string(APPEND problems "\n  src/${entry}/ has no place in the layers (cmake/check_layers.cmake)")
      endif()
    else()
      string(APPEND problems "\n  src/${entry} lies outside every layer's folder")
    endif()
  endforeach()
  file(GLOB_RECURSE sources RELATIVE ${source_dir}/src
       ${source_dir}/src/*.h ${source_dir}/src/*.cpp ${source_dir}/src/*.in)
  foreach(file ${sources})
    string(REGEX MATCH "^[^/]+" from ${file})
    list(FIND EMBER_LAYERS ${from} from_rank)
    file(STRINGS ${source_dir}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" target "${line}")
      string(REGEX MATCH "^[^/]+" to "${target}")
      list(FIND EMBER_LAYERS "${to}" to_rank)
      # Includes of files beside this one, or of libraries, are not folder edges.
      if(to_rank EQUAL -1 OR NOT EXISTS ${source_dir}/src/${target})
        continue()
      endif()
      if(to_rank GREATER from_rank)
        string(APPEND problems "\n  src/${file} includes ${target}: ${from}/ lies below ${to}/")
      endif()
    endforeach()
  endforeach()
  if(problems)
    string(REPLACE ";" " → " order "${EMBER_LAYERS}")
    message(FATAL_ERROR "Includes point upwards (the layers, lowest first: ${order}):${problems}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  ember_check_layers(${EMBER_SOURCE_DIR})
endif()
