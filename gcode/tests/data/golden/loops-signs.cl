0 PPRINT Reverse post processing file: loops-signs.nc 
0 PPRINT Pelmora 

0 NSIDES/ 16 
PPRINT (LOOPS, JUMPS AND SIGNS) 
2 UNITS /  MM
3 CUTTER/ 0, 0, 0, 0, 0, 0, 3
3 LOADTL/ 1 
8 RAPID 
8 GOTO / 0, 0, 5 
8 RAPID 
8 GOTO / 1, 0, 5 
11 RAPID 
11 GOTO / 1, 0, 1 
8 RAPID 
8 GOTO / 10, 0, 5 
8 RAPID 
8 GOTO / 11, 0, 5 
11 RAPID 
11 GOTO / 11, 0, 2 
14 RAPID 
14 GOTO / -6, -1.5, 2 
50 RAPID 
50 GOTO / 7, -1.5, 2 
50 RAPID 
50 GOTO / 7, -1.5, 2 
22 RAPID 
22 GOTO / 7, -1.5, 9 
