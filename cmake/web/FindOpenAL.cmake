# The browser's OpenAL is emscripten's own, over WebAudio (no EFX, no loopback device).
set(OPENAL_LIBRARY -lopenal)
set(OPENAL_INCLUDE_DIR "")
set(OpenAL_FOUND TRUE)
set(OPENAL_FOUND TRUE)
