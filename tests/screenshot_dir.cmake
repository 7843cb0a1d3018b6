# A scenario's screenshot goes into $VETLA_SCREENSHOT_DIR even when that folder does not exist
# yet: it is made. -DCMD=<vetla-test> -DSCENARIO=<file.scn> -DDIR=<a folder to start without>
# -DSHOT=<the picture's name>
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env VETLA_SCREENSHOT_DIR=${DIR}/not/there/yet
                ${CMD} --scenario ${SCENARIO} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scenario failed:\n${out}${err}")
endif()
if(NOT EXISTS ${DIR}/not/there/yet/${SHOT})
  message(FATAL_ERROR "no picture at ${DIR}/not/there/yet/${SHOT}")
endif()
file(REMOVE_RECURSE ${DIR})
