# Regenerates the Lua API's definitions and reference and compares them with docs/.
# cmake -DOUTPOST=outpost -DDOCS=docs -DOUT=scratch-dir -P CheckLuaApi.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${OUTPOST} --data ${OUT}/data --lua-api ${OUT}/lua-api.lua --lua-reference ${OUT}/lua-api.md
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "outpost --lua-api failed (${rc}):\n${out}")
endif()
set(stale "")
foreach(name lua-api.lua lua-api.md)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DOCS}/${name} ${OUT}/${name} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    list(APPEND stale ${name})
    execute_process(COMMAND diff -u ${DOCS}/${name} ${OUT}/${name} OUTPUT_VARIABLE d ERROR_VARIABLE d)
    string(SUBSTRING "${d}" 0 6000 d)
    message("${d}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "docs/ ${stale}: not what the bindings make now. Regenerate with ./run api and commit the result.")
endif()
