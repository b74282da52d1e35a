#pragma once
#include <QtGlobal>

// The road "Balancete Mensal" sums its products' stock card rows by. The monthly
// packs hold every product's rows of the finished months, so reading them costs
// about the same whatever the selection (0.19-0.25 s for a year on the busy
// benchmark database); the card's code index reads a group's rows product by
// product, at a cost that grows with the group (0.16-0.19 s for 5,000 products,
// 0.26-0.33 s for 10,000, 0.47-0.52 s for 20,000 in the same minutes).
namespace CaminhoDoBalancete {

// A group of at most this many products is read through the card's code index.
constexpr qsizetype kMaxProdutosPeloCodigo = 7500;

// Whether the sums read the monthly packs: for every product (group 0), and for
// a group of more products than the code index reads quicker.
bool PelosPacotes(int grupo, qsizetype produtosDoGrupo);

}  // namespace CaminhoDoBalancete
