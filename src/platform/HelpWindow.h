#pragma once
// HelpWindow: to be written.
