/*
 * Registers the stock report windows with Janelas so that each one opens modally under its own
 * class name as the key. There are nineteen registrations, one per included form header. Each
 * header is needed because RegistraModal must be able to build its type. A window that is missing
 * here cannot be opened by that name through Janelas.
 */
#include "foundation/Janelas.h"
#include "stock_reports/FormAltLan.h"
#include "stock_reports/FormBalMen.h"
#include "stock_reports/FormCompras.h"
#include "stock_reports/FormDatValid.h"
#include "stock_reports/FormEntrada.h"
#include "stock_reports/FormEstMin.h"
#include "stock_reports/FormEtiqueta.h"
#include "stock_reports/FormExpExcel.h"
#include "stock_reports/FormFicMov2.h"
#include "stock_reports/FormImpRap.h"
#include "stock_reports/FormListGeral.h"
#include "stock_reports/FormMalaDir.h"
#include "stock_reports/FormMovEst.h"
#include "stock_reports/FormNFEntrada.h"
#include "stock_reports/FormRelAniCas.h"
#include "stock_reports/FormRelCli.h"
#include "stock_reports/FormRelFor.h"
#include "stock_reports/FormRelSai.h"
#include "stock_reports/FormVenda.h"

void RegistraJanelasStockReports()
{
    using Janelas::RegistraModal;
    RegistraModal<TFormMovEst>("TFormMovEst");
    RegistraModal<TFormNFEntrada>("TFormNFEntrada");
    RegistraModal<TFormCompras>("TFormCompras");
    RegistraModal<TFormAltLan>("TFormAltLan");
    RegistraModal<TFormBalMen>("TFormBalMen");
    RegistraModal<TFormEstMin>("TFormEstMin");
    RegistraModal<TFormEntrada>("TFormEntrada");
    RegistraModal<TFormRelSai>("TFormRelSai");
    RegistraModal<TFormFicMov2>("TFormFicMov2");
    RegistraModal<TFormImpRap>("TFormImpRap");
    RegistraModal<TFormDatValid>("TFormDatValid");
    RegistraModal<TFormListGeral>("TFormListGeral");
    RegistraModal<TFormVenda>("TFormVenda");
    RegistraModal<TFormExpExcel>("TFormExpExcel");
    RegistraModal<TFormRelCli>("TFormRelCli");
    RegistraModal<TFormRelFor>("TFormRelFor");
    RegistraModal<TFormRelAniCas>("TFormRelAniCas");
    RegistraModal<TFormEtiqueta>("TFormEtiqueta");
    RegistraModal<TFormMalaDir>("TFormMalaDir");
}
