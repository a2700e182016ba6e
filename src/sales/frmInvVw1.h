#pragma once

#include "data/ColourSettings.h"
#include "forms/ScreenState.h"
#include "forms/WindowProgressBar.h"
#include "sales/InvoiceViewer.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <memory>

namespace vz {
struct AppSession;
} // namespace vz

namespace vz::sales {

// The invoice viewer window. It shows the screen state of its InvoiceViewer and forwards keys,
// clicks and focus moves to it; all decisions are made there.
class frmInvVw1 : public QWidget, public forms::ScreenObserver, public ColourTarget {
    Q_OBJECT
public:
    frmInvVw1(AppSession& session, ViewerHooks hooks = {}, QWidget* parent = nullptr);
    ~frmInvVw1() override;

    InvoiceViewer& viewer() { return m_viewer; }
    // Runs the opening and puts the focus where it leaves it.
    void open();
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    QStringList controlNames() const { return m_controls.keys(); }

    void controlChanged(const QString& control, forms::ControlAspect aspect) override;
    void recolour(int nbr, int colour) override { m_viewer.recolour(nbr, colour); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* addControl(QWidget* widget, const QString& name, QWidget* parent, int left, int top,
                        int width, int height);
    QWidget* label(const QString& name, const QString& text, QWidget* parent, int left, int top,
                   int width, int height = 300);
    QWidget* box(const QString& name, QWidget* parent, int left, int top, int width);
    void button(const QString& name, const QString& caption, QWidget* parent, int left, int top,
                int width);
    void buildHeader(QWidget* main);
    void buildRows(QWidget* main);
    void buildFooter(QWidget* main);
    void watch(QWidget* widget);

    std::unique_ptr<forms::WindowProgressBar> m_progress; // before m_viewer, which keeps a pointer
    InvoiceViewer m_viewer;
    QHash<QString, QWidget*> m_controls;
    QSet<QString> m_clickable;
    bool m_syncing = false;
};

} // namespace vz::sales
