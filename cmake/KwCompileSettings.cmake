# One interface target carries the compile settings every kwdesk target shares.
add_library(kw_compile_settings INTERFACE)
target_compile_features(kw_compile_settings INTERFACE cxx_std_20)
target_compile_definitions(kw_compile_settings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_KEYWORDS
  QT_DISABLE_DEPRECATED_UP_TO=0x060400)
target_compile_options(kw_compile_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual)
if(KWDESK_WERROR)
  target_compile_options(kw_compile_settings INTERFACE -Werror)
  target_compile_definitions(kw_compile_settings INTERFACE QT_FORCE_ASSERTS _GLIBCXX_ASSERTIONS)
endif()
if(KWDESK_SANITIZE AND KWDESK_TSAN)
  message(FATAL_ERROR "KWDESK_SANITIZE and KWDESK_TSAN cannot be combined")
endif()
if(KWDESK_SANITIZE)
  target_compile_options(kw_compile_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(kw_compile_settings INTERFACE -fsanitize=address,undefined)
endif()
if(KWDESK_TSAN)
  # Qt's own headers annotate QMutex for ThreadSanitizer when it is on (__SANITIZE_THREAD__).
  target_compile_options(kw_compile_settings INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(kw_compile_settings INTERFACE -fsanitize=thread)
endif()
