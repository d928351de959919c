// The tool of a T word: a four-digit value of two equal pairs (the lathe
// form T0303: tool and offset alike) names the pair's tool; any other value
// is the tool number itself.
#pragma once

int ToolNumberOfTWord(int value);
