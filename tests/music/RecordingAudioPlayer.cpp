#include "music/RecordingAudioPlayer.h"
