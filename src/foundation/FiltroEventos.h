#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace Cadastro {

// Runs a function on every event of one widget; it answers whether the event is
// used up. Lives as the widget's child.
class Filtro : public QObject {
public:
    Filtro(QWidget* w, std::function<bool(QEvent*)> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

}  // namespace Cadastro
