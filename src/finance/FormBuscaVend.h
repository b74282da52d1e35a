#pragma once
#include <QDialog>

class QLineEdit;
class QTableWidget;

// Staff search: the members whose name holds the typed text; the code of the
// current line is left in CodigoEscolhido ("0" when there is none).
class TFormBuscaVend : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscaVend(QWidget* parent = nullptr);

    QLineEdit* Edit1;        // "Digite Pesquisar"
    QTableWidget* DBGrid1;   // CODIGO, NOME

    void done(int r) override;

public slots:
    void FormCreate();
    void Edit1Change();

private:
    void Enche(const QString& sql, const QVariantList& valores);
};
