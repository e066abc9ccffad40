// Converting a procedure address between the platform's procedure types (FARPROC and the typed
// callbacks), as the platform converts far procedure addresses. The conversion goes through
// the untyped procedure type, which says that the caller knows the real type.
#pragma once

template <class To, class From>
To ProcedureCast(From procedure) {
  return reinterpret_cast<To>(reinterpret_cast<void (*)()>(procedure));
}
