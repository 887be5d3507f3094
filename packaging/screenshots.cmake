# Plays the screenshot script headless on a copy of the game's data (the run may write its
# records there) and keeps the pictures it takes.
#   cmake -DGAME=bogwaddle3 -DDATA=data -DSCRIPT=screenshots.script -DOUT=dir -P screenshots.cmake
set(work ${OUT}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work} ${OUT})
file(COPY ${DATA}/ DESTINATION ${work}/data)
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --transcript transcript.txt --data-dir ${work}/data
                        --seed 5
                WORKING_DIRECTORY ${work} RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the screenshot run ended with ${status}; see ${work}/transcript.txt")
endif()
foreach(name map hole fight)
  if(NOT EXISTS ${work}/${name}.png)
    message(FATAL_ERROR "the screenshot run took no ${name}.png; see ${work}/transcript.txt")
  endif()
  file(COPY_FILE ${work}/${name}.png ${OUT}/${name}.png)
endforeach()
file(REMOVE_RECURSE ${work})
