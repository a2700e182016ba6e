#pragma once

#include "forms/WindowLogic.h"

#include <QStringList>

namespace vz::test {

// A window logic that keeps what reaches it as the default handlers do and records the events:
// "typed:<control>:<text>", "row:<control>:<row>", "click:<control>", "double:<control>".
class RecordingLogic : public forms::WindowLogic {
public:
    forms::ScreenState& screen() override { return m_screen; }
    QStringList events;

    void textTyped(const QString& control, const QString& text) override
    {
        WindowLogic::textTyped(control, text);
        events << "typed:" + control + ":" + text;
    }
    void rowChosen(const QString& control, int row) override
    {
        WindowLogic::rowChosen(control, row);
        events << "row:" + control + ":" + QString::number(row);
    }
    void clicked(const QString& control) override { events << "click:" + control; }
    void doubleClicked(const QString& control) override { events << "double:" + control; }

private:
    forms::ScreenState m_screen;
};

} // namespace vz::test
