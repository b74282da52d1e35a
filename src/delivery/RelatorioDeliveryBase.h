#pragma once
#include "finance/RelatorioBase.h"

class QComboBox;
namespace Cadastro { class RadioGroup; }

// The selection window of a delivery report: its heading, then the two choices
// "Tipo Impressora" (receipt printer text or A4 page) and "Relatório" (where the
// text goes), added under the report's own fields by AdicionaSaida().
class TRelatorioDelivery : public TRelatorioBase {
    Q_OBJECT
public:
    TRelatorioDelivery(const QString& caption, const QString& titulo, const QString& imprimir,
                       const QString& retornar, QWidget* parent);

    Cadastro::RadioGroup* RadioGroup1 = nullptr;  // "Impressora Bobina", "Impressora A4"
    Cadastro::RadioGroup* RadioGroup2 = nullptr;  // "Visualizar", "Imprimir"

    bool PaginaA4() const;
    // Sends a finished text report as "Relatório" says.
    void EnviaTexto(const ImpTexto& t) const;

protected:
    void AdicionaSaida();
    // The period lists' chosen number (0 when the list is empty).
    static qint64 CaixaEscolhido(const QComboBox* lista);
};
