/*
 * Registers the audit report windows by name with Janelas. Eight dialog classes are registered to
 * open modally, and "TFormHistQui" is registered as a function that calls AbreHistorico instead of
 * building a class.
 */
#include "foundation/Janelas.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/FormBalCen.h"
#include "stock_reports/FormBalCli.h"
#include "stock_reports/FormDeb.h"
#include "stock_reports/FormEstFor.h"
#include "stock_reports/FormFicCli.h"
#include "stock_reports/FormListAber.h"
#include "stock_reports/FormListSang.h"
#include "stock_reports/FormRelCou.h"

void RegistraJanelasAuditoria()
{
    using Janelas::RegistraModal;
    RegistraModal<TFormEstFor>("TFormEstFor");
    RegistraModal<TFormBalCli>("TFormBalCli");
    RegistraModal<TFormBalCen>("TFormBalCen");
    RegistraModal<TFormFicCli>("TFormFicCli");
    RegistraModal<TFormDeb>("TFormDeb");
    RegistraModal<TFormRelCou>("TFormRelCou");
    RegistraModal<TFormListAber>("TFormListAber");
    RegistraModal<TFormListSang>("TFormListSang");
    Janelas::Registra("TFormHistQui", [](QWidget* parent) { AbreHistorico(parent); });
}
