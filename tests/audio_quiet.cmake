# Where no sound device opens, the game says so in one line and the audio libraries print
# nothing of their own. OpenAL is pointed at an ALSA device that exists nowhere, so the device
# fails on any machine, sound card or not.
# -DCMD=<vetla> -DDIR=<a scratch folder>
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(WRITE ${DIR}/alsoft.conf "[general]\ndrivers = alsa\n[alsa]\ndevice = vetla-no-such-device\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env VETLA_AUDIO=device ALSOFT_DRIVERS=alsa
                ALSOFT_CONF=${DIR}/alsoft.conf VETLA_DATA_DIR=${DIR}/data
                ${CMD} --headless --scene Menu --seconds 0.2
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed:\n${out}${err}")
endif()
string(REPLACE ";" "," plain "${err}")  # a list would split the line at its semicolons
string(REGEX MATCHALL "audio:[^\n]*" said "${plain}")
list(LENGTH said lines)
if(NOT lines EQUAL 1)
  message(FATAL_ERROR "expected one line about sound, got ${lines}:\n${err}")
endif()
if(NOT said MATCHES "^audio: sound is off: no sound device")
  message(FATAL_ERROR "the line does not say that sound is off and why:\n${said}")
endif()
if(err MATCHES "ALSA lib" OR err MATCHES "AL lib")
  message(FATAL_ERROR "the audio libraries printed their own errors:\n${err}")
endif()
message(STATUS "${said}")
file(REMOVE_RECURSE ${DIR})
