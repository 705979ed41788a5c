#pragma once
// PictureFile: to be written.
