#pragma once
#include <QDialog>

class QPushButton;
class QTableWidget;

// ".: Ver pedidos pententes (Compras) :.": the pending purchase orders; however it
// closes, CodigoEscolhido holds the number of the current one (empty: none).
class TFormVerPedComp : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerPedComp(QWidget* parent = nullptr);
    QTableWidget* DBGrid1;
    QPushButton* BitBtn1;  // "Retornar"
    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QList<int> numeros_;
};
