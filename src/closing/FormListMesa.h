#pragma once
#include <QDateTime>
#include <QList>
#include <QPrintPreviewDialog>
#include <QString>
#include <QTextDocument>

class TLogon;

struct MesaAberta {
    QString mesa, data, hora, vendedor, cliente;  // as printed; cliente is the customer's name
};

// The tables not pre-billed, in table order, with their customer's name (empty
// without a customer or when the code names none).
QList<MesaAberta> LeMesasAbertas(TLogon& logon);

// The page report "Relação de Mesas Abertas" as rich text.
QString RelatorioMesasAbertas(const QList<MesaAberta>& linhas, const QDateTime& impressao);

// The report of the open tables, previewed (A4 portrait) when run through Modal::Run.
class TFormListMesa : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit TFormListMesa(QWidget* parent = nullptr);

    // Reads the open tables and lays the report out.
    void Prepara();
    QTextDocument* Documento() { return &documento_; }

private:
    QTextDocument documento_;
};
