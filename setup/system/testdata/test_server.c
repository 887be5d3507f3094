/* A small server library for the registration tests: DllRegisterServer succeeds and
   notes the call in the file named by QSETUP_TEST_SERVER_LOG; DllUnregisterServer fails
   with E_FAIL. With QSETUP_TEST_SERVER_MARK set, the server keeps its registration in the
   file named by it, as a real one keeps it in the registry: registering makes the file,
   unregistering removes it and succeeds. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static void Note(const char* what) {
  const char* log = getenv("QSETUP_TEST_SERVER_LOG");
  if (!log) return;
  FILE* f = fopen(log, "a");
  if (!f) return;
  fprintf(f, "%s\n", what);
  fclose(f);
}

int32_t DllRegisterServer(void) {
  Note("register");
  const char* mark = getenv("QSETUP_TEST_SERVER_MARK");
  if (mark) {
    FILE* f = fopen(mark, "w");
    if (!f) return (int32_t)0x80004005u;
    fclose(f);
  }
  return 0;
}

int32_t DllUnregisterServer(void) {
  Note("unregister");
  const char* mark = getenv("QSETUP_TEST_SERVER_MARK");
  if (mark) return remove(mark) == 0 ? 0 : (int32_t)0x80004005u;
  return (int32_t)0x80004005u;
}
