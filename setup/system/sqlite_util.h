/*
 * Wraps the SQLite C API. Statement owns one prepared statement that it binds, steps and reads,
 * and Transaction brackets a write transaction. Each records whether its opening call succeeded,
 * and neither can be copied, so the statement is finalised once and the transaction is ended once.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>

namespace setup {

// A prepared statement that finalises itself. Parameters are always bound, never pasted
// into the SQL text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // If preparation fails, ok_ stays false and Step returns SQLITE_ERROR without running
    // anything.
    ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return ok_; }
  Statement& Bind(int i, int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& Bind(int i, const std::string& v) {
    // With SQLITE_TRANSIENT, SQLite copies the bytes, so the string may be destroyed before Step
    // runs. Parameter indexes start at 1.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& BindBlob(int i, std::span<const uint8_t> v) {
    // A zero-length blob is still a blob, not NULL.
    static const uint8_t empty = 0;
    sqlite3_bind_blob(stmt_, i, v.empty() ? &empty : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  std::string Text(int col) {
    // The text pointer is fetched before the byte count so that the count describes that text. A
    // NULL column reads as "", the same as empty text.
    const auto* p = sqlite3_column_text(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
  }
  std::span<const uint8_t> Blob(int col) {
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, col));
    // A NULL or empty blob gives an empty span. The span points into the statement and is valid
    // only until the next Step or finalisation.
    return {p, p ? static_cast<size_t>(sqlite3_column_bytes(stmt_, col)) : 0};
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless Commit() was called.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows up in
    // Ok() and not at a later write.
    ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Transaction() {
    if (ok_ && !done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  bool Ok() const { return ok_; }
  bool Commit() {
    // done_ is set first so that the destructor never issues a second ROLLBACK, even when COMMIT
    // fails and is rolled back here.
    done_ = true;
    if (!ok_) return false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

 private:
  sqlite3* db_;
  bool ok_ = false;
  bool done_ = false;
};

}  // namespace setup
