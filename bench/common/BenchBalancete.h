#pragma once

// The stock balance report's lines over the busy year's deepened stock card, of
// one product group, or of all products when `todos`, as the "Balancete Mensal"
// window gathers them; goal under 1 s.
namespace BenchEstoque {
int MainBalancete(int argc, char** argv, bool todos);
}  // namespace BenchEstoque
