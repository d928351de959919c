0 PPRINT Reverse post processing file: planes-units.nc 
0 PPRINT Pelmora 

0 NSIDES/ 16 
PPRINT (PLANES AND UNITS) 
2 UNITS /  MM
2 CUTTER/ 0, 0, 0, 0, 0, 0, 3
2 LOADTL/ 3 
3 RAPID 
3 GOTO / 0, 0, 0 
4 FEDRAT/ 100, MMPM
4 GOTO / 10, 0, 0 
PPRINT (FULL CIRCLE) 
5 CIRCLE /  5, 0, 0, 0, 0, 1, 5 
5 GOTO / 10, 0, 0 
6 CIRCLE /  15, 0, 0, 0, -1, 0, 5 
6 GOTO / 20, 0, 0 
7 CIRCLE /  20, 5, 0, 1, 0, 0, 5 
7 GOTO / 20, 10, 0 
9 UNITS /  INCHES
10 GOTO / 1, 1, 0 
11 GOTO / 2, 1, 0 
12 UNITS /  MM
13 GOTO / 0, 0, 0 
14 FINI 
