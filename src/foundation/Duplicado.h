#pragma once

class SqlError;

// A unique index or key refused a second row under the same key: another terminal
// stored it first. Firebird says so in two ways: "attempt to store duplicate value
// ... in unique index" and "violation of PRIMARY or UNIQUE KEY constraint".
bool Duplicado(const SqlError& e);
