# Runs a command that must fail, and checks its error output names what went wrong.
# -DCMD=... -DARGS=... -DWANT=<text>
execute_process(COMMAND ${CMD} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "expected a failure, but it passed:\n${out}${err}")
endif()
string(FIND "${err}" "${WANT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected the message\n  ${WANT}\nbut got\n${err}")
endif()
