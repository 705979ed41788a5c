#pragma once
// SystemTray: to be written.
