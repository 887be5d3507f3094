/* A small server library for the registration tests: DllRegisterServer succeeds and
   notes the call in the file named by QSETUP_TEST_SERVER_LOG; DllUnregisterServer fails
   with E_FAIL. */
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
  return 0;
}

int32_t DllUnregisterServer(void) {
  Note("unregister");
  return (int32_t)0x80004005u;
}
