#pragma once
#include "foundation/Logon.h"

// The stock card of the busy year deepened to 1.5 million rows: besides the sale
// rows, invoice entries and manual exits of every product over the whole year.
namespace BenchEstoque {

constexpr int kLinhasFicha = 1500000;

// Tops the run's copy up to kLinhasFicha stock card rows (untimed, in the engine).
void CompletaFicha(TLogon& logon);

}  // namespace BenchEstoque
