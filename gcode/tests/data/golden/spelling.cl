0 PPRINT Reverse post processing file: spelling.nc 
0 PPRINT Pelmora 

0 NSIDES/ 16 
PPRINT % 
PPRINT (SPELLING) 
PPRINT (lower case: nothing moves) 
20 UNITS /  MM
30 CUTTER/ 0, 0, 0, 0, 0, 0, 3
30 LOADTL/ 1 
40 RAPID 
40 GOTO / 10, -5, 2 
50 FEDRAT/ 150, MMPM
50 GOTO / 10, -5, -1 
60 GOTO / 20, -0.5, -1 
PPRINT (FEED ON) 
70 GOTO / 30, 9, -1 
80 RAPID 
80 GOTO / 30, 9, 10 
90 FINI 
