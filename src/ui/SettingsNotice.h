#pragma once

// The message for a change the settings file did not take: it holds for this session only.

class QWidget;
class SettingsFile;

// Shows the message with an OK button on window.
void reportUnsavedSettings(QWidget *window, const SettingsFile &settings);
