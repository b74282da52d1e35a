#include "foundation/Janelas.h"
#include "stock_reports/FormCompras.h"
#include "stock_reports/FormMovEst.h"
#include "stock_reports/FormNFEntrada.h"

void RegistraJanelasStockReports()
{
    using Janelas::RegistraModal;
    RegistraModal<TFormMovEst>("TFormMovEst");
    RegistraModal<TFormNFEntrada>("TFormNFEntrada");
    RegistraModal<TFormCompras>("TFormCompras");
}
