/*
 * Chooses monthly packs for group 0 or for groups above the code-index limit.
 */
#include "stock_reports/CaminhoDoBalancete.h"

namespace CaminhoDoBalancete {

bool PelosPacotes(int grupo, qsizetype produtosDoGrupo)
{
    return grupo == 0 || produtosDoGrupo > kMaxProdutosPeloCodigo;
}

}  // namespace CaminhoDoBalancete
